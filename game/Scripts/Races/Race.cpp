/*
 * Builds a race from the values a race entry has settled on. The track-type constructor looks up
 * the scene and delegates to the scene constructor, so the fields are filled in one place.
 */
#include "game/Scripts/Races/Race.h"

#include "game/Scripts/Races/TrackLoader.h"

Race::Race(RaceEvent* _raceEvent, int _eventIndex, TrackType _track, Car* _opponentCar, RaceLength _length,
           int _rewardCash, int _rewardXP, float _finishTime, RaceRewardType _reward)
    : Race(_raceEvent, _eventIndex, TrackLoader::GetTrackScene(_track), _opponentCar, _length, _rewardCash,
           _rewardXP, _finishTime, _reward)
{
}

// Leaves overriddenPlayerCar null; a caller that wants another player car must set it afterwards.
Race::Race(RaceEvent* _raceEvent, int _eventIndex, SceneReference _track, Car* _opponentCar,
           RaceLength _length, int _rewardCash, int _rewardXP, float _finishTime, RaceRewardType _reward)
    : raceLength(_length), carToRace(_opponentCar), trackToRace(std::move(_track)), raceEvent(_raceEvent),
      eventIndex(_eventIndex), rewardCash(_rewardCash), rewardXP(_rewardXP), reward(_reward),
      finishTime(_finishTime)
{
}
